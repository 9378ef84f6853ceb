int MORV_LINE_OF(void)
{
    return LINE;
}

int MORV_COLUMN_OF(void)
{
    return COLUMN;
}
