// The chart library's bars and bar chart.
export { Bar, BarChart } from "recharts";
