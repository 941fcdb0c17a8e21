/* EEPROM image of the controller */
#ifndef MORVEL_EEPROM_H
#define MORVEL_EEPROM_H
#define EEP_COLUMN_ONE 7
	#define EEP_TP_STRUCTURE 12
    #define EEP_SCAN_MODE 0x1F  /* scan */
	#define EEP_DISTORTION_X STRONG_DISTO_NEG
	#define EEP_FILTER EEP_TP_STRUCTURE
	#define EEP_BUTTON_SCAN 0
	#define MAX_ROWS 12
#endif
