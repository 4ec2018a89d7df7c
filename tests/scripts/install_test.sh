#!/bin/sh
# Installs the built game into a scratch prefix and plays it from there with the source tree's content
# out of reach (a private mount hides it), so that the game can only run on what it installed.
#   install_test.sh BUILD_DIR SOURCE_CONTENT_DIR
# Exits 77 (skipped) where this machine gives no private mounts.
set -eu
build=$1
source_content=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() {
  echo "install test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/slide_racer share/slide_racer/content/levels.json share/slide_racer/content/cars.json \
  share/applications/slide_racer.desktop share/icons/hicolor/scalable/apps/slide_racer.svg; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
grep -q '^Exec=slide_racer$' "$prefix/share/applications/slide_racer.desktop" || fail "the desktop entry starts no slide_racer"

version=$("$prefix/bin/slide_racer" --version)
case $version in
  "slide_racer "[0-9]*) ;;
  *) fail "--version printed '$version'" ;;
esac

if ! unshare --user --map-root-user --mount true 2>/dev/null; then
  echo "install test: no private mounts here; the installed files were checked, the race skipped"
  exit 77
fi
# Inside: an empty folder over the source tree's content, then the installed game validates its content
# and races a level to its end.
unshare --user --map-root-user --mount sh -eu -c '
  mount -t tmpfs none "$1"
  [ ! -e "$1/levels.json" ]
  "$2/bin/slide_racer" --data-dir "$3/data" validate >/dev/null
  "$2/bin/slide_racer" --data-dir "$3/data" race --level 1 --seed 5 --json
' hide "$source_content" "$prefix" "$scratch" >"$scratch/race.json" || fail "the installed game did not run on its own content"
grep -q '"outcome":"completed"' "$scratch/race.json" || fail "the race did not complete: $(cat "$scratch/race.json")"
echo "install test: installed, $version, raced from $prefix"
