# Stands in for the NDK's android.toolchain.cmake so that proj.android/jni/CMakeLists.txt can be
# configured on a machine without an NDK: the variables the NDK's toolchain sets, and the build
# machine's compiler (nothing is compiled; the check only configures).
set(CMAKE_SYSTEM_NAME Linux)
set(ANDROID TRUE)
set(ANDROID_ABI arm64-v8a)
set(ANDROID_PLATFORM android-21)
set(ANDROID_NDK "${CMAKE_CURRENT_LIST_DIR}/no-ndk")
