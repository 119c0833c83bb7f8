# A terminal that cannot place the cursor (TERM=dumb, a printing terminal)
# is refused as an unknown one is: a message, exit status 1, and the
# terminal left as it was.
source "$(dirname "$0")/lib.sh"

for term in dumb lpr unknown-terminal-name; do
  E2E_ENV="TERM=$term"
  e2e_start
  code=$(e2e_wait_exit)
  [[ "$code" == 1 ]] || e2e_fail "TERM=$term: exit status $code"
  e2e_wait_for "veltrane: cannot use this terminal (TERM=$term)"
  e2e_expect_restored "TERM=$term"
  e2e_stop
done
echo PASS
