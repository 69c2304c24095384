# Derives the opening sources from the shared data into OUT; with COMPARE set, fails
# unless they equal the committed ones in SOURCES byte for byte.
#   cmake -DDERIVE_JOSEKI=... -DDERIVE_FUSEKI=... -DDATA=... -DSOURCES=... -DFRAMES=... -DOUT=...
#         [-DCOMPARE=1] -P regenerate_opening.cmake
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${DERIVE_JOSEKI} --report ${OUT}/joseki_derived.report -o ${OUT}/joseki_derived.corner
          ${SOURCES}/joseki.corner ${FRAMES}/cornerpat.frame
          ${DATA}/joseki/dictionary.sgf
  RESULT_VARIABLE joseki_status)
execute_process(
  COMMAND ${DERIVE_FUSEKI} --report ${OUT}/fuseki_derived.report -o ${OUT}/fuseki_derived.fuseki
          ${SOURCES}/fuseki.fuseki ${FRAMES}/fuseki.frame ${DATA}/openings
  RESULT_VARIABLE fuseki_status)
if(NOT joseki_status EQUAL 0 OR NOT fuseki_status EQUAL 0)
  message(FATAL_ERROR "deriving the opening sources failed")
endif()
if(COMPARE)
  foreach(derived joseki_derived.corner fuseki_derived.fuseki)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${derived}
                            ${SOURCES}/${derived}
                    RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "${derived} differs from the committed file: run the build target "
                          "opening_sources and commit the result")
    endif()
  endforeach()
endif()
