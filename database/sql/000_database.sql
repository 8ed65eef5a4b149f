-- Text columns sort and upper-case the Turkish way (i/İ, ı/I) unless they say otherwise.
ALTER CHARACTER SET WIN1254 SET DEFAULT COLLATION PXW_TURK;
