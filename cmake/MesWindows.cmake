# What the Windows build (cmake/mingw-w64.cmake, packaging/windows/build.sh) adds to the common
# one: the program's resources (icon 116, manifest, version), the libraries' DLLs beside the
# executables, and tests that run whole test binaries under Wine.
include_guard(GLOBAL)

# M_PI and friends, which g++ on Linux always declares (_GNU_SOURCE).
add_compile_definitions(_USE_MATH_DEFINES)
# Our main() stays main(): SDL must not rename it to SDL_main and call it from its own WinMain.
add_compile_definitions(SDL_MAIN_HANDLED)

# Under Wine every process start costs about a second, so a test binary runs as one test
# instead of one process per test case; the binaries still report each failing case.
function(gtest_discover_tests target)
    cmake_parse_arguments(ARG "" "WORKING_DIRECTORY;DISCOVERY_TIMEOUT" "PROPERTIES" ${ARGN})
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    if(ARG_WORKING_DIRECTORY)
        set_tests_properties(${target} PROPERTIES WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
    endif()
    # "PROPERTIES ENVIRONMENT A=1;B=2" arrives as one flat list: a name in capitals starts
    # a property, what follows is its (list) value.
    set(name "")
    foreach(item IN LISTS ARG_PROPERTIES)
        if(item MATCHES "^[A-Z_]+$")
            set(name ${item})
        elseif(name)
            set_property(TEST ${target} APPEND PROPERTY ${name} "${item}")
        endif()
    endforeach()
    set_tests_properties(${target} PROPERTIES LABELS windows TIMEOUT 900)
endfunction()

# The DLLs of the libraries, copied beside the executables so that they run from bin/ (and
# under Wine) as they will from the installed folder.
file(GLOB mes_windows_dlls CONFIGURE_DEPENDS ${MES_WIN_PREFIX}/bin/*.dll)
add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/dlls.stamp
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${mes_windows_dlls} ${PROJECT_BINARY_DIR}/bin
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/dlls.stamp
    DEPENDS ${mes_windows_dlls}
    COMMENT "Copying the libraries' DLLs beside the executables")
add_custom_target(mes_windows_dlls ALL DEPENDS ${PROJECT_BINARY_DIR}/dlls.stamp)

# The icon, made from the PNG sizes of the Linux icon theme.
find_program(MES_CONVERT convert REQUIRED)
set(mes_icon_pngs)
foreach(size 16 24 32 48 64 128 256)
    list(APPEND mes_icon_pngs ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor/${size}x${size}/apps/mes.png)
endforeach()
add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/packaging/windows/mes.ico
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/windows
    COMMAND ${MES_CONVERT} ${mes_icon_pngs} ${PROJECT_BINARY_DIR}/packaging/windows/mes.ico
    DEPENDS ${mes_icon_pngs}
    COMMENT "Making the Windows icon")
add_custom_target(mes_windows_icon DEPENDS ${PROJECT_BINARY_DIR}/packaging/windows/mes.ico)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/mes.rc.in
    ${PROJECT_BINARY_DIR}/packaging/windows/mes.rc @ONLY)
set_source_files_properties(${PROJECT_BINARY_DIR}/packaging/windows/mes.rc PROPERTIES
    OBJECT_DEPENDS "${PROJECT_BINARY_DIR}/packaging/windows/mes.ico;${PROJECT_SOURCE_DIR}/packaging/windows/mes.manifest")

# Called once every folder has been read: the programs get their resources; the editor is a
# window program (no console window behind it).
# Every executable of the tree, under `dir`.
function(mes_windows_executables dir out)
    set(found)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
        get_target_property(type ${t} TYPE)
        if(type STREQUAL "EXECUTABLE")
            list(APPEND found ${t})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        mes_windows_executables(${sub} more)
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(mes_windows_finish)
    # Whatever program is built, the DLLs it loads lie beside it.
    mes_windows_executables(${PROJECT_SOURCE_DIR} programs)
    foreach(program ${programs})
        add_dependencies(${program} mes_windows_dlls)
    endforeach()
    foreach(program mes mes-cli)
        if(TARGET ${program})
            target_sources(${program} PRIVATE ${PROJECT_BINARY_DIR}/packaging/windows/mes.rc)
            add_dependencies(${program} mes_windows_icon)
        endif()
    endforeach()
    if(TARGET mes)
        set_target_properties(mes PROPERTIES WIN32_EXECUTABLE ON)
    endif()
    # The editor runs no helper programs on Windows (see app/windows/ChildProcess.cpp).
    if(TARGET mes_app)
        get_target_property(app_sources mes_app SOURCES)
        list(FILTER app_sources EXCLUDE REGEX "/app/ChildProcess\\.cpp$")
        list(APPEND app_sources ${PROJECT_SOURCE_DIR}/app/windows/ChildProcess.cpp)
        set_property(TARGET mes_app PROPERTY SOURCES ${app_sources})
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL mes_windows_finish)
