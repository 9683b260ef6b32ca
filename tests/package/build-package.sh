# Sourced by the package's tests.
# build_package BUILD-FOLDER VERSION OUT-FOLDER: builds the Debian package from the build folder
# into OUT-FOLDER (its own, so that tests running at once do not share cpack's scratch files) and
# prints the package's path.
build_package() {
  local build=$1 version=$2 out=$3
  mkdir -p "$out"
  if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    echo "FAILED: cpack" >&2
    return 1
  fi
  local deb=$out/k640_${version}_amd64.deb
  [ -f "$deb" ] || { ls "$out" >&2; echo "FAILED: no $deb" >&2; return 1; }
  echo "$deb"
}
