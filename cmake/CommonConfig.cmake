# One INTERFACE target carries the language standard, warnings and definitions for every module.
add_library(parcelo_common INTERFACE)
add_library(Parcelo::common ALIAS parcelo_common)

target_compile_features(parcelo_common INTERFACE cxx_std_20)
target_compile_options(parcelo_common INTERFACE -Wall -Wextra)
if(PARCELO_WERROR)
    target_compile_options(parcelo_common INTERFACE -Werror)
endif()

if(PARCELO_SANITIZE)
    target_compile_options(parcelo_common INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(parcelo_common INTERFACE -fsanitize=address,undefined)
endif()
