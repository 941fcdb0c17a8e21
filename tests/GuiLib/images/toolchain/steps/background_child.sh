sleep 1000 &
echo $! > sleep.pid
printf 'IMAGE' > eeprom.mrv
