#pragma once

// The analysis leaves a child in the background, names the shell, itself and the child, and
// waits with the child for a file named go.
inline constexpr char kAnalysisWithChild[] = R"(use File::Basename;
my $dir = dirname(__FILE__);
my $child = fork();
if ($child == 0) { select(undef, undef, undef, 0.05) until -e "$dir/go"; exit 0; }
open(my $out, '>', "$dir/pids.tmp") or die;
print $out getppid(), " $$ $child\n";
close $out;
rename("$dir/pids.tmp", "$dir/pids.txt");
select(undef, undef, undef, 0.05) until -e "$dir/go";
)";
