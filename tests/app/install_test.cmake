# An installation that can move: installed into a prefix given at install time, then moved, and staged
# with DESTDIR, the installed chidon plays from another directory, headless, to the first stake, with
# the data it finds beside itself; the installed chidon-data checks that data. The build's own chidon
# and chidon-data, at the top of the build directory, do the same with the build's data.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P install_test.cmake

cmake_minimum_required(VERSION 3.25)

function(must_succeed what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}")
  endif()
endfunction()

# Plays names to the first stake with the program, from a directory of its own and without --data (the
# arguments after the program are given to it); the run must end there (exit code 3) with both names
# taken from the keys.
function(plays_to_the_first_stake label program)
  set(elsewhere ${WORK_DIR}/elsewhere-${label})
  file(MAKE_DIRECTORY ${elsewhere})
  file(WRITE ${elsewhere}/keys.txt "n abc<enter> xyz<enter>\n")
  execute_process(COMMAND ${program} --headless --keys keys.txt --state state.json ${ARGN}
                  WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 3)
    message(FATAL_ERROR "${label}: ${program} ended with ${result}, not 3 at the first stake:\n${errors}")
  endif()
  file(READ ${elsewhere}/state.json state)
  string(JSON right GET "${state}" rightName)
  string(JSON left GET "${state}" leftName)
  if(NOT right STREQUAL "819099" OR NOT left STREQUAL "868891")
    message(FATAL_ERROR "${label}: the names are ${right} and ${left}, not 819099 and 868891")
  endif()
  message(STATUS "${label}: plays to the first stake")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# The prefix given at install time, then the whole installation moved: the place it was installed to is
# gone, so only data found from the executable's own directory can play.
must_succeed("cmake --install --prefix" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/first)
file(RENAME ${WORK_DIR}/first ${WORK_DIR}/moved)
plays_to_the_first_stake(moved ${WORK_DIR}/moved/bin/chidon)
must_succeed("the installed chidon-data checking the installed data"
             ${WORK_DIR}/moved/bin/chidon-data check ${WORK_DIR}/moved/share/chidon)
# The bundled set installed as one question set plays too, its pictures found beside the program; the
# file type that opens it and the desktop entry that names the type are installed with it.
plays_to_the_first_stake(set ${WORK_DIR}/moved/bin/chidon ${WORK_DIR}/moved/share/chidon/bundled.chidon)
file(READ ${WORK_DIR}/moved/share/applications/chidon.desktop desktop_entry)
if(NOT EXISTS ${WORK_DIR}/moved/share/mime/packages/chidon-set.xml OR
   NOT desktop_entry MATCHES "MimeType=application/x-chidon-set;")
  message(FATAL_ERROR "the question sets' file type is not installed, or the desktop entry does not name it")
endif()

# Staged for a package: DESTDIR in front of a prefix that does not exist on this machine.
must_succeed("DESTDIR=... cmake --install" ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR}/stage
             ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /opt/chidon-test)
plays_to_the_first_stake(staged ${WORK_DIR}/stage/opt/chidon-test/bin/chidon)

# The build's program, started elsewhere, plays on the build's data; the build's chidon-data stands
# beside it and checks that data.
plays_to_the_first_stake(build ${BUILD_DIR}/chidon)
must_succeed("the build's chidon-data checking the build's data" ${BUILD_DIR}/chidon-data check ${BUILD_DIR}/data)

file(REMOVE_RECURSE ${WORK_DIR})
