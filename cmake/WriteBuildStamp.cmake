# Run at every build: writes the build time into OUT, touching the file only when it changes.
# string(TIMESTAMP) honours SOURCE_DATE_EPOCH, so reproducible builds get a fixed stamp.
string(TIMESTAMP now "%s" UTC)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    math(EXPR now "${now} / 60 * 60") # the label shows minutes; rebuild at most once a minute
endif()
set(content "// Generated at build time.\n#pragma once\n#define QUILLET_BUILD_EPOCH ${now}LL\n")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT "${old}" STREQUAL "${content}")
    file(WRITE "${OUT}" "${content}")
endif()
