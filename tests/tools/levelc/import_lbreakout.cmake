# SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
# SPDX-License-Identifier: MIT
# levelc import-lbreakout on our LBreakout fixture: the .lvl it writes passes `levelc check`
# and compiles; a damaged set fails the command with the file and line.
# Run with -DLEVELC=<tool> -DFIXTURE=<set file> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${LEVELC} import-lbreakout --check ${FIXTURE} -o ${WORK}/out RESULT_VARIABLE rc
                OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "import failed: ${rc}\n${out}")
endif()
if(NOT out MATCHES "1 sets, 3 levels: 2 as drawn, 1 with rows merged" OR NOT out MATCHES "3 levels fair, 0 not")
  message(FATAL_ERROR "unexpected summary:\n${out}")
endif()
file(READ ${WORK}/out/lbreakout_fixture.lvl source)
if(NOT source MATCHES "set \"lbreakout_fixture\"\nauthor \"Ana Moss\"" OR NOT source MATCHES "\nrow\nrow c8 o8 t3 t1 o4 t8 ")
  message(FATAL_ERROR "unexpected source:\n${source}")
endif()
execute_process(COMMAND ${LEVELC} compile ${WORK}/out -o ${WORK}/Levels.dat RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the imported source does not compile: ${rc}")
endif()
file(WRITE ${WORK}/Damaged "Version: 1.00\nLevel:\nAna\nTitle\nBricks:\nabc\n")
execute_process(COMMAND ${LEVELC} import-lbreakout ${WORK}/Damaged -o ${WORK}/damaged RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "Damaged:6: a row of 3 cells")
  message(FATAL_ERROR "a damaged set was not refused: ${rc}\n${err}")
endif()
