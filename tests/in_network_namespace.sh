#!/bin/sh
# Runs the command given in a network namespace of its own, with only the
# loopback interface, up: a test that listens on a fixed port there never
# meets whatever holds that port on the machine. Root gets a plain network
# namespace, anyone else one inside a user namespace. Where neither can be
# made, exits with status 77 (the test's skip status) and says why.
#
#   in_network_namespace.sh COMMAND [ARGUMENT...]
inside='ip link set lo up && exec "$@"'
for flags in -n -rn; do
  if unshare "$flags" sh -c 'ip link set lo up' 2>/dev/null; then
    exec unshare "$flags" sh -c "$inside" sh "$@"
  fi
done
echo "skipped: this test listens on a fixed loopback port and needs a" \
     "network namespace of its own, but none could be made here (unshare -n" \
     "and unshare -rn, each with 'ip link set lo up', both failed)" >&2
exit 77
