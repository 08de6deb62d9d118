#!/usr/bin/env bash
# Runs a mosquitto of our own for the two-player challenge, in the foreground:
#   scripts/challenge-broker.sh DIR PORT [PASSWORD_FILE]
# It listens on 127.0.0.1 only, keeps nothing on disk, and its ACL lets each user
# write only its own record in the room (the game's user name is the portal's).
# With a password file (mosquitto_passwd format) only the users listed there, with
# their passwords, get in; without one, the user names are taken as given, which
# is only fit for games on this one machine.
set -euo pipefail
dir=$1
port=$2
passwords=${3:-}

cat >"$dir/acl" <<ACL
pattern read BasicExamples/rooms/+/info
pattern write BasicExamples/rooms/nimbrax/info
pattern read BasicExamples/rooms/nimbrax/users/+
pattern write BasicExamples/rooms/nimbrax/users/%u
pattern readwrite BasicExamples/sync/%u
ACL

{
  echo "listener $port 127.0.0.1"
  echo "persistence false"
  echo "acl_file $dir/acl"
  # A record is a few hundred bytes: anything much bigger is refused at the door.
  echo "max_packet_size 8192"
  # Scores go out as they change, not after a delayed ack.
  echo "set_tcp_nodelay true"
  echo "log_dest stderr"
  if [ -n "$passwords" ]; then
    echo "allow_anonymous false"
    echo "password_file $passwords"
  else
    echo "allow_anonymous true"
  fi
  # Started as root, mosquitto would switch to its own user, who cannot read DIR.
  if [ "$(id -u)" -eq 0 ]; then echo "user root"; fi
} >"$dir/mosquitto.conf"

# Debian puts the broker in /usr/sbin, outside an ordinary user's PATH.
exec "$(command -v mosquitto || echo /usr/sbin/mosquitto)" -c "$dir/mosquitto.conf"
