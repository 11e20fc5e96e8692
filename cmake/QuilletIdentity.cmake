# Derives every spelling of the program's identity from the variables set at the top of the
# project, and generates the header that carries them into the code (quillet::config).

# "12 Jun 2024" for the version label, and the RFC 5322 date that Debian's changelog wants.
if(NOT QUILLET_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "QUILLET_RELEASE_DATE must read YYYY-MM-DD, not ${QUILLET_RELEASE_DATE}")
endif()
set(year ${CMAKE_MATCH_1})
math(EXPR month "1${CMAKE_MATCH_2} - 100") # the leading 1 keeps 08 and 09 from reading as octal
math(EXPR day "1${CMAKE_MATCH_3} - 100")
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month_index "${month} - 1")
list(GET month_names ${month_index} month_name)
set(QUILLET_VERSION_DATE "${day} ${month_name} ${year}")

# Day of the week by Zeller's congruence (0 = Saturday).
if(month LESS 3)
    math(EXPR zm "${month} + 12")
    math(EXPR zy "${year} - 1")
else()
    set(zm ${month})
    set(zy ${year})
endif()
math(EXPR weekday "(${day} + (13 * (${zm} + 1)) / 5 + ${zy} + ${zy} / 4 - ${zy} / 100 + ${zy} / 400) % 7")
set(weekday_names Sat Sun Mon Tue Wed Thu Fri)
list(GET weekday_names ${weekday} weekday_name)
string(SUBSTRING "0${day}" 0 -1 padded_day)
string(LENGTH "${padded_day}" padded_length)
math(EXPR padded_start "${padded_length} - 2")
string(SUBSTRING "${padded_day}" ${padded_start} 2 padded_day)
set(QUILLET_CHANGELOG_DATE "${weekday_name}, ${padded_day} ${month_name} ${year} 00:00:00 +0000")

set(QUILLET_RIGHTS_NOTICE "© ${QUILLET_COPYRIGHT_YEAR} ${QUILLET_COPYRIGHT_HOLDER}.")

set(QUILLET_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quilletconfig.h.in
               ${QUILLET_GENERATED_DIR}/quilletconfig.h @ONLY)
add_library(quillet_config INTERFACE)
add_library(quillet::config ALIAS quillet_config)
target_include_directories(quillet_config INTERFACE ${QUILLET_GENERATED_DIR})
