# tests_kit_jni: the JNI bridge (and the haptics service over it) against stub Android
# classes in an embedded JVM. Without a JDK the program still builds and reports its
# test as skipped, saying why.
find_package(Java COMPONENTS Development QUIET)

add_executable(tests_kit_jni ${CMAKE_CURRENT_SOURCE_DIR}/kit/JniBridgeTest.cpp)
target_link_libraries(tests_kit_jni PRIVATE game_kit GTest::gtest GTest::gmock GTest::gtest_main)
target_include_directories(tests_kit_jni PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

if(TARGET engine_platform_jni AND Java_JAVAC_EXECUTABLE)
  file(GLOB_RECURSE kit_java_stubs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/kit/java/*.java)
  set(kit_java_classes ${CMAKE_CURRENT_BINARY_DIR}/kit_java_classes)
  add_custom_command(
    OUTPUT ${kit_java_classes}/compiled.stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${kit_java_classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} -nowarn -d ${kit_java_classes} ${kit_java_stubs}
    COMMAND ${CMAKE_COMMAND} -E touch ${kit_java_classes}/compiled.stamp
    DEPENDS ${kit_java_stubs}
    COMMENT "Compiling the stub Android classes for the JNI tests")
  add_custom_target(kit_java_stub_classes DEPENDS ${kit_java_classes}/compiled.stamp)
  add_dependencies(tests_kit_jni kit_java_stub_classes)
  target_link_libraries(tests_kit_jni PRIVATE engine_platform_jni)
  target_compile_definitions(tests_kit_jni PRIVATE TREVANE_JNI_STUB_CLASSES="${kit_java_classes}")
endif()

# The JVM keeps its allocations for the process's lifetime and handles SIGSEGV itself.
if(TREVANE_SANITIZE)
  gtest_discover_tests(tests_kit_jni DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
                       "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
else()
  gtest_discover_tests(tests_kit_jni DISCOVERY_TIMEOUT 60)
endif()
