# Included after each project() of the Windows build: find static archives, never import
# libraries of DLLs (MinGW's own system libraries are archives named lib*.a too).
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
