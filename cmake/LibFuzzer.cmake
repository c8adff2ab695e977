# libFuzzer targets. libFuzzer comes with clang, so a target is compiled with clang++ beside the
# main build (with the address and undefined-behaviour sanitizers) when clang++ is installed and
# can link a fuzzer; otherwise it is left out with a note. The sanitizer tree leaves them out: the
# target is the same there, sanitizers included, and is built and run once.
find_program(VELORA_CLANGXX NAMES clang++-14 clang++)
if(VELORA_CLANGXX)
    set(probe ${CMAKE_BINARY_DIR}/libfuzzer_probe.cpp)
    file(WRITE ${probe}
         "#include <cstddef>\n#include <cstdint>\n"
         "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    execute_process(COMMAND ${VELORA_CLANGXX} -fsanitize=fuzzer ${probe} -o ${probe}.out
                    RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    set(VELORA_LIBFUZZER FALSE)
    set(fuzz_skipped "the sanitizer tree builds no fuzz targets")
elseif(VELORA_CLANGXX AND probe_result EQUAL 0)
    set(VELORA_LIBFUZZER TRUE)
else()
    set(VELORA_LIBFUZZER FALSE)
    set(fuzz_skipped "clang++ with libFuzzer not found")
endif()

# velora_fuzz_target(NAME <target> SOURCES <files> DEPENDS <headers> INCLUDES <dirs>
#                    RUN <arguments of the bounded CTest run>)
function(velora_fuzz_target)
    cmake_parse_arguments(FUZZ "" "NAME" "SOURCES;DEPENDS;INCLUDES;RUN" ${ARGN})
    if(NOT VELORA_LIBFUZZER)
        message(STATUS "${fuzz_skipped}: ${FUZZ_NAME} is not built")
        return()
    endif()
    set(binary ${CMAKE_BINARY_DIR}/bin/${FUZZ_NAME})
    list(TRANSFORM FUZZ_INCLUDES PREPEND -I)
    add_custom_command(OUTPUT ${binary}
        COMMAND ${VELORA_CLANGXX} -std=c++20 -g -O1 -Wall -Wextra -Werror
                -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all ${FUZZ_INCLUDES}
                ${FUZZ_SOURCES} -o ${binary}
        DEPENDS ${FUZZ_SOURCES} ${FUZZ_DEPENDS}
        COMMENT "Building the fuzz target ${FUZZ_NAME} with clang++"
        VERBATIM)
    add_custom_target(${FUZZ_NAME} ALL DEPENDS ${binary})
    add_test(NAME ${FUZZ_NAME} COMMAND ${binary} ${FUZZ_RUN})
endfunction()
