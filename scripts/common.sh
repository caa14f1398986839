# What the scripts share, sourced from the top of the tree.

# Parallel jobs for builds: MORANDEL_JOBS, else one a processor.
morandel_jobs=${MORANDEL_JOBS:-$(nproc)}

# The project's version, where it is declared once: the top-level CMakeLists.txt.
morandel_version() { sed -n 's/^project(Morandel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt; }
