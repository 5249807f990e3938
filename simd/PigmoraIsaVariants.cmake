# pigmora_isa_variants(TARGET lib SOURCES a.cpp ... [OPTIONS flag ...])
# Compiles SOURCES once per instruction set (the x86-64 baseline, and on x86-64 also AVX2 and
# AVX-512 of the x86-64-v4 subset) with PIGMORA_ISA=<isa>, so each copy lands in its own
# namespace, and adds the objects to `lib`; a dispatcher picks one at run time (isa_variants.h),
# so nothing built needs more than the baseline. WebAssembly builds the baseline only, with
# 128-bit SIMD unless PIGMORA_WASM_SIMD is off. The sets and their flags here must match the
# list and the CPU checks of instruction_sets.h, which is why this file sits beside it. The
# loops are written for the compiler to vectorise, which GCC does at -O3.
# Contraction stays off (set for the whole build) and there is no -ffast-math, so every copy
# rounds exactly like the scalar steps; the AVX2 and AVX-512 copies may fuse a multiply and an
# add only where the source asks for it (the approximations of fast_pow.h).
function(pigmora_isa_variants)
  cmake_parse_arguments(ARG "" "TARGET" "SOURCES;OPTIONS" ${ARGN})
  set(isa_flags_baseline "")
  if(EMSCRIPTEN AND PIGMORA_WASM_SIMD)
    # WebAssembly has one set, chosen when the module is built: the kernels' four-lane paths
    # become 128-bit SIMD (simd/lanes.h has its own branches for it). Never relaxed SIMD, whose
    # fused multiply-add may round once or twice, as the engine pleases.
    set(isa_flags_baseline -msimd128)
  endif()
  set(isa_flags_avx2 -mavx2 -mfma)
  set(isa_flags_avx512 -mavx512f -mavx512vl -mavx512bw -mavx512dq -mfma -mprefer-vector-width=512)
  set(isas baseline)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    list(APPEND isas avx2 avx512)
  endif()
  foreach(isa IN LISTS isas)
    set(variant ${ARG_TARGET}_${isa})
    add_library(${variant} OBJECT ${ARG_SOURCES})
    target_include_directories(${variant} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${variant} PRIVATE PIGMORA_ISA=${isa})
    target_compile_options(${variant} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O3> ${ARG_OPTIONS} ${isa_flags_${isa}})
    pigmora_strict_warnings(${variant})
    target_sources(${ARG_TARGET} PRIVATE $<TARGET_OBJECTS:${variant}>)
  endforeach()
endfunction()
