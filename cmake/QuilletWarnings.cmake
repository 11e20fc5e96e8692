# One place for the project's warning flags, applied PRIVATE to each of our targets.
add_library(quillet_warnings INTERFACE)
add_library(quillet::warnings ALIAS quillet_warnings)
target_compile_options(quillet_warnings INTERFACE -Wall -Wextra -Wpedantic
                       $<$<BOOL:${QUILLET_WERROR}>:-Werror>)
