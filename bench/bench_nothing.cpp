// A console program that starts and ends: what any console program's start
// costs, beside which korvane-sum's own start-up is measured (bench/sum.sh).
int main() { return 0; }
