# The JNI Android bridge. The folder is left out of engine_platform's glob: on Android
# it joins engine_platform (the NDK supplies jni.h); on a desktop with a JDK it is
# built as its own library so its tests can run it in an embedded JVM.
set(TREVANE_JNI_BRIDGE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AndroidBridgeJni.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AndroidBridgeJni.h)

if(ANDROID)
  target_sources(engine_platform PRIVATE ${TREVANE_JNI_BRIDGE_SOURCES})
elseif(JAVA_JVM_LIBRARY AND JAVA_INCLUDE_PATH AND JAVA_INCLUDE_PATH2)
  add_library(engine_platform_jni STATIC ${TREVANE_JNI_BRIDGE_SOURCES})
  target_include_directories(engine_platform_jni PUBLIC
    ${PROJECT_SOURCE_DIR} ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
  target_link_libraries(engine_platform_jni PUBLIC engine_platform ${JAVA_JVM_LIBRARY})
endif()
