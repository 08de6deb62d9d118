#!/usr/bin/env bash
# Pictures every screen a player can reach, at the screen shapes we ship for:
#   tools/gallery.sh OUT [WxH ...]
# writes OUT/WxH/NAME.png (a guest's run and a signed-in member's run of the
# headless game, against a local portal with a seeded member). The game and
# the portal come from build-test/ (or build/, or $NIMBRAX_BUILD).
# GALLERY_BATCHES=1 also writes OUT/WxH/batches.jsonl: each screen's draw
# calls (the driver's `batches`), one line a picture.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: tools/gallery.sh OUT [WxH ...]}"
shift
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(808x1152 1080x2400 1536x2048 1920x1080 1280x720)

build="${NIMBRAX_BUILD:-}"
for b in "$here/build-test" "$here/build"; do
  [ -z "$build" ] && [ -x "$b/nimbrax" ] && [ -x "$b/nimbrax-portal" ] && build="$b"
done
[ -n "$build" ] || { echo "gallery: build the game first (./test.sh or ./run.sh)" >&2; exit 2; }

work="$(mktemp -d)"
portal_pid=""
cleanup() { [ -n "$portal_pid" ] && kill "$portal_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# One member per shape, so that the shapes' runs (side by side) see the same account state.
{
  echo '{"members": [{"username": "maxime", "email": "maxime@example.com", "password": "maxime-pass",'
  echo '  "firstname": "Maxime", "points": 40}'
  for shape in "${shapes[@]}"; do
    echo " ,{\"username\": \"zoe$shape\", \"email\": \"zoe$shape@example.com\", \"password\": \"zoe-pass\","
    echo "   \"firstname\": \"Zoé\", \"lastname\": \"Berg\", \"referrer\": \"maxime\", \"points\": 12, \"prizeEntries\": 3}"
  done
  echo '], "prizes": ['
  id=7
  for shape in "${shapes[@]}"; do
    [ $id -gt 7 ] && echo ","
    echo " {\"member\": \"zoe$shape\", \"id\": $id, \"prize\": \"300\", \"type\": \"gems\", \"notified\": 1}"
    id=$((id + 1))
  done
  echo ']}'
} >"$work/seed.json"
"$build/nimbrax-portal" --port 0 --db "$work/portal.sqlite" --seed-file "$work/seed.json" \
  --port-file "$work/port" >/dev/null 2>"$work/portal.log" &
portal_pid=$!
for _ in $(seq 1 200); do [ -s "$work/port" ] && break; sleep 0.05; done
portal="http://127.0.0.1:$(cat "$work/port")"
game_id="0123456789abcdef0123456789abcdef"
# The member's session at a shape: a real log-in at the local portal.
session_of() {
  curl -s "$portal/?fginit2=login&GameID=$game_id&Username=zoe$1&Password=zoe-pass" |
    sed -n 's/.*"sid" *: *"\([0-9a-f]*\)".*/\1/p'
}

# The walks live in tools/gallery/*.script; "shot NAME" lines become screenshots into the shape's folder.
runs=(guest member)
# One shape: the two runs in turn, into OUT/WxH; the shapes run side by side.
picture_shape() {
  local shape="$1" dest run data failed=0 sid
  sid=$(session_of "$shape")
  [ -n "$sid" ] || { echo "gallery: the local portal refused the member's log-in at $shape" >&2; return 1; }
  mkdir -p "$out/$shape"
  dest="$(cd "$out/$shape" && pwd)"
  rm -f "$dest/batches.jsonl"
  for run in "${runs[@]}"; do
    data="$work/data-$shape-$run"
    mkdir -p "$data"
    local shot="screenshot $dest/\\1.png"
    [ -n "${GALLERY_BATCHES:-}" ] && shot="$shot\\nbatches \\1"
    sed -e "s|^shot \(.*\)|$shot|" -e "s|\$SID|$sid|g" "$here/tools/gallery/$run.script" \
      >"$work/$run-$shape.script"
    if ! "$build/nimbrax" --headless --screen "$shape" --seed 1 --data-dir "$data" --portal "$portal" \
        --script "$work/$run-$shape.script" >"$work/$run-$shape.out" 2>"$work/$run-$shape.err"; then
      echo "gallery: the $run run at $shape failed:" >&2
      tail -5 "$work/$run-$shape.err" >&2
      failed=1
    fi
    grep '"ok":false' "$work/$run-$shape.out" | sed "s|^|gallery: $shape $run: |" >&2 || true
    [ -z "${GALLERY_BATCHES:-}" ] || grep '"screen":' "$work/$run-$shape.out" >>"$dest/batches.jsonl" || true
  done
  echo "$shape: $(ls "$dest"/*.png | wc -l) pictures in $dest"
  return $failed
}

pids=()
for shape in "${shapes[@]}"; do
  picture_shape "$shape" &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
