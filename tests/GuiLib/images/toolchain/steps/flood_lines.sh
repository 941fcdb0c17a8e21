yes 'a line of tool-chain output' | head -c 50000000
printf 'IMAGE' > eeprom.mrv
