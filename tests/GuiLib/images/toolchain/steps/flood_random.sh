head -c 10000000 /dev/urandom
printf 'IMAGE' > eeprom.mrv
