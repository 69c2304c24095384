# Runs a self-play script through quorvel-gtp in a fresh folder holding the
# late-game records: the driver must end with status 0 and every selfplay
# answer must be a success (two passes reached, every move legal). With RUNS 2
# the game is played twice with the same seed and must be the same game.
if(NOT RUNS)
  set(RUNS 1)
endif()
set(first_answers "")
foreach(run RANGE 1 ${RUNS})
  file(REMOVE_RECURSE ${WORKDIR})
  file(MAKE_DIRECTORY ${WORKDIR})
  file(GLOB records ${DATA}/*.sgf)
  if(records)
    file(COPY ${records} DESTINATION ${WORKDIR})
  endif()
  execute_process(
    COMMAND ${GTP} --seed ${SEED} --level ${LEVEL}
    INPUT_FILE ${SCRIPT}
    OUTPUT_VARIABLE answers
    RESULT_VARIABLE status
    WORKING_DIRECTORY ${WORKDIR})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "quorvel-gtp ended with ${status}:\n${answers}")
  endif()
  if(answers MATCHES "(^|\n)\\?")
    message(FATAL_ERROR "a command failed:\n${answers}")
  endif()
  if(NOT answers MATCHES "\nscore [WB0]")
    message(FATAL_ERROR "the game did not end with a score:\n${answers}")
  endif()
  if(run EQUAL 1)
    set(first_answers "${answers}")
  elseif(NOT answers STREQUAL first_answers)
    message(FATAL_ERROR "the same seed gave another game:\n${first_answers}\n----\n${answers}")
  endif()
endforeach()
message(STATUS "${answers}")
