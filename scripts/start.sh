#!/usr/bin/env bash
# Starts a built client, as scripts/run.sh does once it has built it:
#   bash scripts/start.sh <client executable> <test server executable> [client arguments]
# The program folder is the folder of the client. When its Setup.ini names no server, or the one
# there was written here, the test server is started on 127.0.0.1, Setup.ini is pointed at it, and
# the server stops when the client ends. The run ends with the client's status.
set -euo pipefail
client=$1
testserver=$2
shift 2
folder=$(dirname "$client")

# A real server is configured when Setup.ini names a list or a status feed and was not written here.
setup=$(find "$folder" -maxdepth 1 -iname setup.ini | head -n 1)
real_server=no
if [ -n "$setup" ] && ! grep -qi '^TestServer=1' "$setup" && grep -qiE '^(ServerListAddress|LightAddress)=.+' "$setup"; then
  real_server=yes
fi
if [ "$real_server" = yes ]; then
  exec "$client" "$@"
fi

if [ -n "$setup" ] && ! grep -qi '^TestServer=1' "$setup"; then
  echo "$setup names no server: add ServerListAddress or LightAddress to its [System] section" >&2
  exec "$client" "$@"
fi
setup=${setup:-$folder/Setup.ini}
rm -f "$setup"
"$testserver" --setup-ini "$setup" &
server=$!
# Ctrl+C in the terminal reaches the server too, which may end before the client: then there is
# nothing left to stop, and that is no failure of the run.
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -f "$setup" ] && break
  sleep 0.1
done
[ -f "$setup" ] || { echo "the test server did not start" >&2; exit 1; }
status=0
"$client" "$@" || status=$?
exit "$status"
