#!/usr/bin/env bash
# Processor use of the signed-in avdesk window while idle, over 10 seconds (or $1), measured from
# /proc in the demo's set-up (fake web, simulated room, Xvfb when there is no desktop). Target: under
# 1% of a core.
exec env DEMO_IDLE_SECONDS="${1:-10}" bash "$(dirname "${BASH_SOURCE[0]}")/demo.sh" --once
