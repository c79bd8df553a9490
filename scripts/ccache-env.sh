# The compiler cache's settings, sourced by every script that builds (scripts/test.sh, fuzz.sh,
# demo.sh, screenshots.sh), so that what one compiled the others reuse. Needs `here`: the checkout.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths below the checkout and the build directory stay out of the cache keys, so that a fresh clone
# anywhere reuses what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# Units that load a precompiled header are cached too (the header is hashed with them).
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# Not its depend mode (CCACHE_DEPEND), although there an empty cache costs a build 0.03 over compiling
# without it instead of 0.14: in depend mode a second clean clone at the same path found none of the
# units the first had compiled (the units that load a precompiled header are then keyed by the header's
# binary, which each clone makes anew), and every run of CI compiled from scratch.
