// placeholder until the shell classes land
