# Runs the command line in `protoc_command`. One import is unused on purpose (it is part of the
# serialized schema) and protoc cannot be told so; this drops that warning and passes the rest on.
execute_process(COMMAND ${protoc_command} RESULT_VARIABLE status ERROR_VARIABLE messages)
string(REGEX REPLACE "[^\n]*CellularPower.proto[0-9:]* warning: Import [^\n]* is unused.\n" ""
       messages "${messages}")
if(messages)
  message(NOTICE "${messages}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "protoc failed: ${status}")
endif()
