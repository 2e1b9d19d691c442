# One interface target carries the language standard, the warnings and Qt's strictness switches.
# Every target of the project links it.
add_library(velmoras_options INTERFACE)
target_compile_features(velmoras_options INTERFACE cxx_std_20)
target_compile_options(velmoras_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual>)
target_compile_definitions(velmoras_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER
  QT_NO_FOREACH
  QT_NO_KEYWORDS
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_DISABLE_DEPRECATED_BEFORE=0x060400
  QT_MESSAGELOGCONTEXT)

if(VELMORAS_WERROR)
  target_compile_options(velmoras_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Werror>)
endif()

# Sanitizer build (the "asan" preset).
option(VELMORAS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VELMORAS_SANITIZE)
  target_compile_options(velmoras_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(velmoras_options INTERFACE -fsanitize=address,undefined)
endif()
