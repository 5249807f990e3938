# Warnings for the project's own targets. Library code also gets -Wconversion, so that every
# narrowing (above all double to float, where the colour arithmetic rounds) is written out.
function(pigmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(PIGMORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(pigmora_strict_warnings target)
  pigmora_warnings(${target})
  target_compile_options(${target} PRIVATE -Wconversion)
endfunction()
