seq 3000 | tee output.bin
printf 'IMAGE' > eeprom.mrv
