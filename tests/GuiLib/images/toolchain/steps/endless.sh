echo $$ > shell.pid
echo started
while true; do sleep 1; done
