// Stand-in for the ko-master state of the board core until it is merged.
int komaster = 0;
int kom_pos = 0;
