# Runs one command script through quorvel-gtp in a fresh folder holding the
# records of data/, and compares the answers with the expected ones.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(GLOB records ${DATA}/*)
if(records)
  file(COPY ${records} DESTINATION ${WORKDIR})
endif()
execute_process(
  COMMAND ${GTP} --seed 1 --level 10
  INPUT_FILE ${SCRIPT}
  OUTPUT_VARIABLE answers
  RESULT_VARIABLE status
  WORKING_DIRECTORY ${WORKDIR})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quorvel-gtp ended with ${status}:\n${answers}")
endif()
string(REGEX REPLACE "\\([1-9][0-9]* variations\\)" "(N variations)" answers "${answers}")
file(READ ${ANSWERS} expected)
if(NOT answers STREQUAL expected)
  file(WRITE ${WORKDIR}/answers.txt "${answers}")
  message(FATAL_ERROR "answers differ from ${ANSWERS}; got (also in ${WORKDIR}/answers.txt):\n${answers}")
endif()
