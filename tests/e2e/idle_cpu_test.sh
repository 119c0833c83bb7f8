# A key wait uses no CPU to speak of: measured over 5 idle seconds.
source "$(dirname "$0")/lib.sh"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

e2e_start
e2e_wait_for "Press Any Key to Continue"
pid=$(e2e_pid)
before=$(cpu_ticks "$pid")
sleep 5
after=$(cpu_ticks "$pid")
ticks=$((after - before))
hz=$(getconf CLK_TCK)
echo "CPU over 5 s idle: $ticks ticks of 1/$hz s"
# Allow 5 ticks (50 ms at 100 Hz): a busy wait would use about 500.
((ticks <= 5)) || e2e_fail "idle key wait used $ticks ticks of CPU in 5 s"
echo PASS
