# The plug-in: one shared-code library (OrvenQ) that every format, the tests,
# the benchmarks and the orvenq tool link, so JUCE is compiled exactly once.

set(ORVENQ_LV2_URI "https://vendrix.example/plugins/orven-q")

if(WIN32)
    set(ORVENQ_FORMATS VST3)
else()
    set(ORVENQ_FORMATS VST3 LV2 Standalone)
endif()

juce_add_plugin(OrvenQ
    PRODUCT_NAME "ORVEN-Q"
    COMPANY_NAME "Vendrix"
    COMPANY_WEBSITE "https://vendrix.example"
    COMPANY_EMAIL "support@vendrix.example"
    VERSION 1.0.1
    PLUGIN_MANUFACTURER_CODE Vdrx
    PLUGIN_CODE Orvq
    FORMATS ${ORVENQ_FORMATS}
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Instrument Synth
    LV2URI "${ORVENQ_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

# Sources are picked up by folder so that adding a class is adding its files.
file(GLOB_RECURSE ORVENQ_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/src/*.cpp"
    "${PROJECT_SOURCE_DIR}/src/*.h")
target_sources(OrvenQ PRIVATE ${ORVENQ_SOURCES})

# Almost every file of ours includes the framework's processor header, which
# pulls in most of the framework; a target that compiles many such files
# parses it once, as a precompiled header. (Executables cannot reuse the
# library's: it is compiled position-independent for a shared object.)
function(orvenq_precompile_framework_headers target)
    if(ORVENQ_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE
            "$<$<COMPILE_LANGUAGE:CXX>:<juce_audio_processors/juce_audio_processors.h$<ANGLE-R>>")
    endif()
endfunction()

orvenq_precompile_framework_headers(OrvenQ)

# Compiling a dozen of our files as one unit shares the work every file
# repeats: loading the framework's header, and compiling the framework's
# inline code it uses. Names private to a file (in its unnamed namespace)
# must therefore be unique within the target.
option(ORVENQ_UNITY_BUILD "Compile our sources in batches (faster from scratch)" ON)
function(orvenq_compile_in_batches target)
    if(ORVENQ_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
        # GCC takes a file included by the batch for a header, and warns when
        # a test's fixture from the file's unnamed namespace is a base class.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
        # The framework's own units stay whole: each is a unit of its own already.
        set_source_files_properties(${ORVENQ_FRAMEWORK_UNITS} TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endfunction()

# The programs that load the built plug-in to check it (the host tests and
# winhost) compile the framework again with its hosting switches. Nothing in
# them is measured, and the plug-in they load is the optimised build, so they
# are compiled without optimisation: their framework compiles in about half
# the time. MinGW's linker, though, takes minutes over the many sections of
# an unoptimised framework, so there they get -O1 (two thirds of the time).
# Linked after the framework's recommended flags, whose -O3 it overrides.
add_library(orvenq_check_program_flags INTERFACE)
target_compile_options(orvenq_check_program_flags INTERFACE
    $<$<AND:$<CONFIG:Release>,$<CXX_COMPILER_ID:GNU,Clang>>:$<IF:$<BOOL:${MINGW}>,-O1,-O0>>)

# The framework's module units are compiled in the same target and refuse to
# follow its headers (each must be the first thing its file includes).
file(GLOB ORVENQ_FRAMEWORK_UNITS "${JUCE_MODULES_DIR}/*/juce_*.cpp")
set_source_files_properties(${ORVENQ_FRAMEWORK_UNITS} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)

orvenq_compile_in_batches(OrvenQ)

file(GLOB ORVENQ_BINARY_RESOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/resources/*.ttf"
    "${PROJECT_SOURCE_DIR}/resources/*.png")
if(ORVENQ_BINARY_RESOURCES)
    juce_add_binary_data(OrvenQResources SOURCES ${ORVENQ_BINARY_RESOURCES})
    target_link_libraries(OrvenQ PRIVATE OrvenQResources)
endif()

# Everything below is PUBLIC so that tests, benchmarks and tools compile with
# exactly the configuration of the plug-in and link its one library.
target_include_directories(OrvenQ PUBLIC
    "${PROJECT_SOURCE_DIR}/src"
    "${JUCE_MODULES_DIR}")

target_compile_definitions(OrvenQ PUBLIC
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    # The Standalone on JACK, and so on PipeWire's JACK: the framework loads
    # libjack at run time and offers ALSA alone where it is missing.
    $<$<PLATFORM_ID:Linux>:JUCE_JACK=1>
    JucePlugin_LV2URI="${ORVENQ_LV2_URI}")

target_link_libraries(OrvenQ
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

if(ORVENQ_LTO)
    target_link_libraries(OrvenQ PUBLIC juce::juce_recommended_lto_flags)
endif()

# Factory presets are generated with float arithmetic whose results are part
# of the product: fused multiply-adds would change them on some machines.
target_compile_options(OrvenQ PUBLIC
    $<$<CXX_COMPILER_ID:GNU,Clang>:-ffp-contract=off>
    # GCC 12 misreads JUCE's ListenerList iterator bookkeeping.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)

# A missing symbol must fail the build, not a host.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    foreach(format VST3 LV2)
        if(TARGET OrvenQ_${format})
            target_link_options(OrvenQ_${format} PRIVATE "LINKER:--no-undefined")
        endif()
    endforeach()
endif()

# The framework's LV2 helper writes each menu's values normalised while hosts
# send plain values, and a few statements the LV2 vocabulary does not allow;
# the description is mended right after the helper has written it.
add_subdirectory("${PROJECT_SOURCE_DIR}/tools/lv2ttl" "${CMAKE_BINARY_DIR}/tools/lv2ttl")
if(TARGET OrvenQ_LV2)
    add_dependencies(OrvenQ_LV2 orvenq_lv2_ttl_fix)
    add_custom_command(TARGET OrvenQ_LV2 POST_BUILD
        COMMAND orvenq_lv2_ttl_fix "$<TARGET_FILE_DIR:OrvenQ_LV2>"
        VERBATIM)
endif()
