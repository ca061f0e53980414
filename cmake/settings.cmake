# Compiler settings that hold for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Fixed-point sums wrap by design, and fused multiply-adds would make results differ between machines.
add_compile_options(-Wall -Wextra -fwrapv -ffp-contract=off)

if(KELDRAN_WERROR)
    add_compile_options(-Werror)
endif()

if(KELDRAN_SANITIZERS)
    add_compile_options(-fsanitize=${KELDRAN_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${KELDRAN_SANITIZERS})
    # The big tables lie side by side, so only the library's own checks see an index that strays into a neighbour.
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

# Every source file below a folder. A new file needs no entry anywhere.
function(keldran_sources result folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    set(${result} ${files} PARENT_SCOPE)
endfunction()
