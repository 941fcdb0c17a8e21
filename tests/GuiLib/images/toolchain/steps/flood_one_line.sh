head -c 50000000 /dev/zero | tr '\0' 'y' | tee output.bin
printf 'IMAGE' > eeprom.mrv
