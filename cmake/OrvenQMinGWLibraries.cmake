# Debian's JUCE leaves its bundled zlib, libpng and libjpeg out and links the
# system libraries only on Linux. A MinGW build takes zlib from
# libz-mingw-w64-dev and the image libraries from the cache that
# scripts/install-windows-deps.sh fills, all static, so that the module
# imports nothing but Windows system DLLs.

set(ORVENQ_MINGW_DEPS "$ENV{HOME}/.cache/orvenq-mingw" CACHE PATH
    "Folder with the cross-built static libpng and libjpeg (scripts/install-windows-deps.sh)")

find_library(ORVENQ_MINGW_ZLIB NAMES libz.a)
foreach(lib IN ITEMS libpng16.a libjpeg.a)
    if(NOT EXISTS "${ORVENQ_MINGW_DEPS}/lib/${lib}")
        message(FATAL_ERROR "${ORVENQ_MINGW_DEPS}/lib/${lib} is missing: "
                            "run scripts/install-windows-deps.sh first")
    endif()
endforeach()
if(NOT ORVENQ_MINGW_ZLIB)
    message(FATAL_ERROR "libz.a for MinGW is missing: install libz-mingw-w64-dev")
endif()

# juce_core links plain "z". A target of that name makes the link use the
# static archive; -lz would pick zlib1.dll's import library.
add_library(z STATIC IMPORTED GLOBAL)
set_target_properties(z PROPERTIES IMPORTED_LOCATION "${ORVENQ_MINGW_ZLIB}")

add_library(orvenq_mingw_png STATIC IMPORTED GLOBAL)
set_target_properties(orvenq_mingw_png PROPERTIES
    IMPORTED_LOCATION "${ORVENQ_MINGW_DEPS}/lib/libpng16.a"
    INTERFACE_INCLUDE_DIRECTORIES "${ORVENQ_MINGW_DEPS}/include"
    INTERFACE_LINK_LIBRARIES z)

add_library(orvenq_mingw_jpeg STATIC IMPORTED GLOBAL)
set_target_properties(orvenq_mingw_jpeg PROPERTIES
    IMPORTED_LOCATION "${ORVENQ_MINGW_DEPS}/lib/libjpeg.a"
    INTERFACE_INCLUDE_DIRECTORIES "${ORVENQ_MINGW_DEPS}/include")

target_link_libraries(juce_graphics INTERFACE orvenq_mingw_png orvenq_mingw_jpeg)
