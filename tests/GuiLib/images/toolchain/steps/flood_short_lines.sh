seq 3000
printf 'IMAGE' > eeprom.mrv
