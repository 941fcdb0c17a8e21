head -c 10000000 /dev/urandom | tee output.bin
printf 'IMAGE' > eeprom.mrv
