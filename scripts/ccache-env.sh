# The compiler cache's settings, sourced by every script that builds (scripts/test.sh, fuzz.sh,
# demo.sh, screenshots.sh), so that what one compiled the others reuse. Needs `here`: the checkout.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths below the checkout and the build directory stay out of the cache keys, so that a fresh clone
# anywhere reuses what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# Units that load a precompiled header are cached too (the header is hashed with them).
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# A unit the cache has not seen is keyed by the headers the compiler's dependency file lists, instead
# of by its preprocessed text: the preprocessor then never runs a second time. Each unit that loads a
# precompiled header preprocesses to some 30 MB, and on two cores an empty cache made the build 0.14
# longer than compiling without it; keyed by its dependencies, 0.03.
export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
