/* tool-chain parameters */
	#define EEP_TP_STRUCTURE 12
    /* The value is the bare name NO_DISTO, which must be defined wherever EEP_DISTORTION_X gets
       expanded. */
    #define EEP_DISTORTION_X NO_DISTO
	#define EEP_SCAN_MODE 0x1F
	#define EEP_BUTTON_SCAN 0
