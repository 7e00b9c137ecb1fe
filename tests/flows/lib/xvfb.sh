# Sourced by the flows that open a real window under Xvfb: skips the flow when xvfb-run is
# missing, keeps the leak checker off llvmpipe's rasteriser threads, and gives png_size FILE
# (the picture's WIDTHxHEIGHT from its header).
if ! command -v xvfb-run >/dev/null; then
    echo "SKIPPED: xvfb-run is not installed (scripts/setup installs xvfb)"
    exit 0
fi
export LP_NUM_THREADS=0
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../render" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }
