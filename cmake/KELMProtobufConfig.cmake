include(${CMAKE_CURRENT_LIST_DIR}/RequireProtobuf.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/KELMProtobufTargets.cmake)
