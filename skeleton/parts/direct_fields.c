static struct morv_scanner {
