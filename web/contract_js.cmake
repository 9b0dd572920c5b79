# The page's contract written once, in C++ (src/platform/web/page_contract.h, and the game's waits in
# src/runtime/keyboard.h), and made here into the script the page's other scripts read it from:
#   cmake -DCONTRACT=page_contract.h -DENUMS=runtime/keyboard.h -DOUT=page_contract.js -P contract_js.cmake
# CONTRACT gives its constants, ENUMS its enum classes.
# Included instead, it gives chidon_contract_value(HEADER NAME VARIABLE) for CMake's own use.

# The constants "inline constexpr TYPE kNAME = VALUE;" of content, as "NAME=VALUE" (semicolons kept out of
# the list).
function(chidon_contract_constants content variable)
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REGEX MATCHALL "inline constexpr [A-Za-z_:]+ k[A-Za-z0-9]+ = [^<]+<semicolon>" found "${content}")
  set(constants)
  foreach(line ${found})
    string(REGEX REPLACE "^inline constexpr [A-Za-z_:]+ k([A-Za-z0-9]+) = ([^<]+)<semicolon>$" "\\1=\\2" pair
                         "${line}")
    list(APPEND constants "${pair}")
  endforeach()
  set(${variable} "${constants}" PARENT_SCOPE)
endfunction()

function(chidon_contract_value header name variable)
  file(READ ${header} content)
  chidon_contract_constants("${content}" constants)
  foreach(pair ${constants})
    if(pair MATCHES "^${name}=(.*)$")
      string(REGEX REPLACE "^\"(.*)\"$" "\\1" value "${CMAKE_MATCH_1}")
      set(${variable} "${value}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${header} has no constant k${name}")
endfunction()

# NAME as the script names it: the first letter small (KeyTaken: keyTaken).
function(chidon_script_name name variable)
  string(SUBSTRING "${name}" 0 1 first)
  string(SUBSTRING "${name}" 1 -1 rest)
  string(TOLOWER "${first}" first)
  set(${variable} "${first}${rest}" PARENT_SCOPE)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

set(script "// Written by the build (web/contract_js.cmake) from src/platform/web/page_contract.h and the\n")
string(APPEND script "// waits of src/runtime/keyboard.h: edit those.\nvar ChidonContract = Object.freeze({\n")
file(READ ${CONTRACT} content)
chidon_contract_constants("${content}" constants)
foreach(pair ${constants})
  string(REGEX REPLACE "=.*$" "" name "${pair}")
  string(REGEX REPLACE "^[^=]*=" "" value "${pair}")
  chidon_script_name(${name} name)
  string(APPEND script "  ${name}: ${value},\n")
endforeach()
foreach(header ${ENUMS})
  file(READ ${header} content)
  # enum class NAME : TYPE { one member a line }: each member its number, from 0.
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REGEX MATCHALL "enum class [A-Za-z]+ : [a-z:_0-9]+ {[^}]*}" enums "${content}")
  foreach(enum ${enums})
    string(REGEX REPLACE "^enum class ([A-Za-z]+) .*$" "\\1" enum_name "${enum}")
    string(REGEX REPLACE "//[^\n]*" "" members "${enum}")
    string(REGEX REPLACE "^[^{]*{|}$" "" members "${members}")
    string(REGEX REPLACE "[ \n]" "" members "${members}")
    string(REPLACE "," ";" members "${members}")
    string(APPEND script "  ${enum_name}: Object.freeze({")
    set(number 0)
    foreach(member ${members})
      chidon_script_name(${member} member)
      string(APPEND script " ${member}: ${number},")
      math(EXPR number "${number} + 1")
    endforeach()
    string(APPEND script " }),\n")
  endforeach()
endforeach()
string(APPEND script "});\n")
file(WRITE ${OUT}.part "${script}")
file(RENAME ${OUT}.part ${OUT})
