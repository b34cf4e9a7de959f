#!/usr/bin/env bash
# Full-disk test of the daily result file on a real disk that fills up (the
# other tests use the failing-write stand-in of the file layer): a small tmpfs
# stands for the full disk.  Needs root (mount); otherwise the test is skipped
# with a message.
# Usage: disque_plein.sh <wine-run> <test exe>
set -u
wine_run=$1
exe=$2
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: the full-disk test mounts a tmpfs and needs root"
  exit 77
fi
dossier=$(mktemp -d /tmp/tv_plein.XXXXXX)
if ! mount -t tmpfs -o size=48k tmpfs "$dossier" 2>/dev/null; then
  rmdir "$dossier"
  echo "SKIP: no tmpfs can be mounted here"
  exit 77
fi
TV_DISQUE_PLEIN="Z:${dossier//\//\\}" "$wine_run" "$exe" --gtest_filter='DisquePlein.*' --gtest_color=no
rc=$?
umount "$dossier"
rmdir "$dossier"
exit $rc
