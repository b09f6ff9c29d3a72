// The table of shipped stitch fonts (fonts.txt), read by the font-pack tests: which source font
// each pack folder is made from, and its size numbers.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct SourceFont {
    int number = 0;       // pack folder number, font index + 1
    std::string path;     // the Thai font
    std::string latin;    // the companion font of the Latin letters, "" for the Thai font itself
    std::string accents;  // the font that lends missing spacing accents, "" for none
    std::vector<int> sizes;
};

inline std::vector<SourceFont> readFontTable() {
    std::vector<SourceFont> fonts;
    std::ifstream in(std::string(MES_SOURCE_DIR) + "/tools/font-packs/fonts.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '|'))
            fields.push_back(field);
        if (fields.size() < 4)
            continue;
        SourceFont f;
        f.number = std::atoi(fields[0].c_str());
        f.path = "/usr/share/fonts/truetype/" + fields[1];
        if (!fields[2].empty())
            f.latin = "/usr/share/fonts/truetype/" + fields[2];
        if (fields.size() > 4 && !fields[4].empty())
            f.accents = "/usr/share/fonts/truetype/" + fields[4];
        std::stringstream sizes(fields[3]);
        while (std::getline(sizes, field, ','))
            f.sizes.push_back(std::atoi(field.c_str()));
        fonts.push_back(f);
    }
    return fonts;
}
