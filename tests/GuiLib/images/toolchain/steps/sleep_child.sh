sleep 1000 &
echo $! > sleep.pid
echo started
wait
