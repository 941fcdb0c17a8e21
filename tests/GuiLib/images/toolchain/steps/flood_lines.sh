yes 'a line of tool-chain output' | head -c 50000000 | tee output.bin
printf 'IMAGE' > eeprom.mrv
