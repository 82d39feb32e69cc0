# Finds protobuf, for this build and for users of the installed package. The frame relies on the
# runtime's internals, which change from one series to the next.
find_package(Protobuf REQUIRED)
if(NOT Protobuf_VERSION MATCHES "^3\\.21\\.")
  message(FATAL_ERROR
    "libKELMProtobuf needs protobuf 3.21, but found ${Protobuf_VERSION} in ${Protobuf_INCLUDE_DIR}")
endif()
