// The compression of the stitch sections of HUS and VIP files (Greenleaf ArchiveLib level 4): an
// LZ77 stream of Huffman-coded tokens in blocks. Each block starts with its token count (16 bits)
// and three code tables: the lengths of the code-length code (5-bit count, 3-bit lengths that
// grow by unary 1 bits past 7, a 2-bit skip after the third), the token code (9-bit count, lengths
// coded with the first table, codes 0..2 meaning runs of zero lengths) and the distance code.
// Tokens 0..255 are bytes, 256..509 copy 3..256 bytes from earlier output, 510 ends the stream.
// Bits are read from the most significant bit of each byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hus {

// Expands at most `limit` bytes. Stops at the end token, at `limit`, at the end of the input or
// at the first malformed table or back reference; the result is what was expanded until then.
std::vector<uint8_t> expand(const uint8_t* data, std::size_t size, std::size_t limit);

}  // namespace hus
