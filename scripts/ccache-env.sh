# The compiler cache's settings, sourced by every script that builds (scripts/test.sh, fuzz.sh,
# demo.sh, screenshots.sh), so that what one compiled the others reuse. Needs `here`: the checkout.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths below the checkout and the build directory stay out of the cache keys, so that a fresh clone
# anywhere reuses what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# Units that load a precompiled header are cached too (the header is hashed with them).
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# Depend mode: a unit is keyed by the headers its compile lists instead of by its preprocessed
# text, so a miss costs no second run of the preprocessor (about 30 MB of text for each unit that
# loads the precompiled schema). On an empty cache a build takes 1.03 of the time without the cache
# instead of 1.14. It keys such a unit by the precompiled header's bytes too, which stay the same
# from one checkout to the next at the same path (cmake/Ccache.cmake).
# To build without it set CCACHE_NODEPEND=1 (ccache refuses CCACHE_DEPEND=0).
if [ -z "${CCACHE_NODEPEND:-}" ]; then
  export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
fi
